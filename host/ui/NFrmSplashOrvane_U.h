// Splash window shown while the program starts: the product artwork, the items the
// program lists (GetListaSplashItens) and a line telling what is being loaded.
#pragma once

#include <QStringList>
#include <QWidget>

class QLabel;

class TnFrmSplashOrvane : public QWidget
{
public:
    explicit TnFrmSplashOrvane(QWidget* parent = nullptr);
    // Items shown under the artwork; programs override it.
    virtual QStringList GetListaSplashItens() { return {}; }
    // Builds the items (after construction, so the override answers).
    void Preparar(const QString& titulo);
    void SetMensagem(const QString& texto);
    QString Mensagem() const;
    QStringList ItensExibidos() const { return m_itens; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QString m_titulo;
    QStringList m_itens;
    QLabel* m_mensagem;
};
