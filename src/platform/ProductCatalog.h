#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Vexo {

// ---- Products as the purchase service knows them

enum class ProductType { Consumable, NonConsumable, Subscription };

inline const char* ToString(ProductType type) {
    switch (type) {
    case ProductType::Consumable: return "Consumable";
    case ProductType::NonConsumable: return "NonConsumable";
    case ProductType::Subscription: return "Subscription";
    }
    return "Unknown";
}

// The store names that per-store identifiers are tied to.
namespace StoreName {
inline constexpr std::string_view AppleAppStore = "AppleAppStore";
inline constexpr std::string_view MacAppStore = "MacAppStore";
inline constexpr std::string_view GooglePlay = "GooglePlay";
} // namespace StoreName

// A store's identifier for a product: the store's configured prefix, ".", and the product's own
// identifier ("com.vexo.slots" + "." + "coins_small").
inline std::string StoreSpecificId(const std::string& prefix, const std::string& productId) {
    return prefix + "." + productId;
}

// Store name -> that store's identifier for the product.
using StoreIds = std::map<std::string, std::string, std::less<>>;

// One product offered for registration with the purchase service.
struct CatalogProduct {
    std::string id;
    ProductType type = ProductType::Consumable;
    StoreIds storeIds;

    // The identifier the named store uses; the product's own identifier when none is given for it.
    std::string StoreSpecificIdFor(std::string_view storeName) const {
        const auto found = storeIds.find(storeName);
        return found != storeIds.end() ? found->second : id;
    }
};

// The products the game registers with the purchase service, in the order they were added.
class ProductCatalog final {
public:
    // Refuses an empty identifier; a second product with an identifier already present is
    // ignored (the first one added keeps its type and store identifiers). True when added.
    bool AddProduct(std::string id, ProductType type, StoreIds storeIds = {}) {
        if (id.empty() || Find(id) != nullptr) return false;
        products_.push_back(CatalogProduct{std::move(id), type, std::move(storeIds)});
        return true;
    }

    const CatalogProduct* Find(std::string_view id) const {
        for (const auto& product : products_)
            if (product.id == id) return &product;
        return nullptr;
    }

    const std::vector<CatalogProduct>& products() const { return products_; }
    bool empty() const { return products_.empty(); }

private:
    std::vector<CatalogProduct> products_;
};

// ---- Products as the initialised service reports them

struct ProductDefinition {
    std::string id;              // the game's identifier
    std::string storeSpecificId; // the identifier of the store in use
    ProductType type = ProductType::Consumable;
};

struct Product {
    ProductDefinition definition;
    bool availableToPurchase = false;
    // Set from the latest completed purchase of this product in this run.
    std::string transactionID;
    std::string receipt;

    bool hasReceipt() const { return !receipt.empty(); }
};

class ProductCollection final {
public:
    ProductCollection() = default;
    explicit ProductCollection(std::vector<Product> products) : all_(std::move(products)) {}

    const Product* WithID(std::string_view id) const {
        for (const auto& product : all_)
            if (product.definition.id == id) return &product;
        return nullptr;
    }
    const Product* WithStoreSpecificID(std::string_view storeSpecificId) const {
        for (const auto& product : all_)
            if (product.definition.storeSpecificId == storeSpecificId) return &product;
        return nullptr;
    }
    Product* WithID(std::string_view id) {
        return const_cast<Product*>(static_cast<const ProductCollection&>(*this).WithID(id));
    }

    const std::vector<Product>& all() const { return all_; }
    std::size_t size() const { return all_.size(); }

private:
    std::vector<Product> all_;
};

} // namespace Vexo
